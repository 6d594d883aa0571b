if exists (select *
           from tempdb..sysobjects
           where id = object_id('tempdb..[#functions]'))
   drop table [#functions]
