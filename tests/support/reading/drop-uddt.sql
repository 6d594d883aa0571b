if exists (select *
           from tempdb..sysobjects
           where id = object_id('tempdb..[#uddt]'))
   drop table [#uddt]
