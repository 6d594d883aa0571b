if exists (select *
           from tempdb..sysobjects
           where id = object_id('tempdb..[#triggers]'))
   drop table [#triggers]
