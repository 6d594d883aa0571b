if exists (select *
           from tempdb..sysobjects
           where id = object_id('tempdb..[#indexes]'))
   drop table [#indexes]
